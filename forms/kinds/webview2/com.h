// COM objects of our own without WRL (mingw-w64 has its ComPtr, not its implementations): a
// reference count and QueryInterface for one interface and the interfaces it derives from, and
// event and completion handlers made from a lambda. IIDs are the SDK header's constants: mingw's
// __uuidof knows only the interfaces declared to it.
#pragma once

#include <unknwn.h>
#include <wrl/client.h>

#include <atomic>
#include <initializer_list>
#include <utility>
#include <vector>

namespace guild {

using Microsoft::WRL::ComPtr;

// Implements IUnknown for Interface, which answers to the IIDs given (Interface's own and its
// bases'; IUnknown's is always answered). Made with a count of one: hand it to a ComPtr with Attach.
template <typename Interface>
class ComObject : public Interface {
 public:
  explicit ComObject(std::initializer_list<IID> answers) : m_answers(answers) {}
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_count; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --m_count;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    bool answers = IsEqualIID(iid, IID_IUnknown);
    for (const IID& own : m_answers) answers = answers || IsEqualIID(iid, own);
    if (!answers) return E_NOINTERFACE;
    AddRef();
    *object = static_cast<Interface*>(this);
    return S_OK;
  }

 protected:
  virtual ~ComObject() = default;

 private:
  std::atomic<ULONG> m_count{1};
  std::vector<IID> m_answers;
};

// An object of a class derived from ComObject, owned by the pointer returned.
template <typename Object, typename... Arguments>
ComPtr<Object> makeComObject(Arguments&&... arguments) {
  ComPtr<Object> made;
  made.Attach(new Object(std::forward<Arguments>(arguments)...));
  return made;
}

namespace detail {

template <typename Interface, typename Function, typename Method>
class Handler;

// A handler interface's one method, Invoke, calls the function with its arguments.
template <typename Interface, typename Function, typename Owner, typename... Arguments>
class Handler<Interface, Function, HRESULT (STDMETHODCALLTYPE Owner::*)(Arguments...)> final
    : public ComObject<Interface> {
 public:
  Handler(const IID& iid, Function function) : ComObject<Interface>({iid}), m_function(std::move(function)) {}
  HRESULT STDMETHODCALLTYPE Invoke(Arguments... arguments) override { return m_function(arguments...); }

 private:
  Function m_function;
};

}  // namespace detail

// An event or completion handler (an interface whose one method is Invoke) that calls function.
template <typename Interface, typename Function>
ComPtr<Interface> makeHandler(const IID& iid, Function function) {
  using Made = detail::Handler<Interface, Function, decltype(&Interface::Invoke)>;
  ComPtr<Interface> made;
  made.Attach(new Made(iid, std::move(function)));
  return made;
}

}  // namespace guild
